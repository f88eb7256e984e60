#version 330 core
in vec2 vUV;
uniform sampler2D _MainTex;
out vec4 fragColor;
uniform sampler2D _BloomTex;
uniform float _Intensity;
void main() {
  vec4 c = texture(_MainTex, vUV);
  fragColor = vec4(clamp(c.rgb + texture(_BloomTex, vUV).rgb * _Intensity, 0.0, 1.0), c.a);
}
